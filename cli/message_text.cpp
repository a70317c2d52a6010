#include "cli/message_text.h"

#include "cli/json_writer.h"

std::string printableText(std::string_view text, std::size_t limit)
{
    const bool cut = text.size() > limit;
    // The JSON form is valid UTF-8 with every control character escaped; drop its quotes.
    std::string quoted;
    appendJsonString(quoted, text.substr(0, limit));
    std::string result = quoted.substr(1, quoted.size() - 2);
    if (cut)
        result += "…";
    return result;
}
