#include "text/csv_reader.h"

namespace text {

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

// A size in bytes as the limit's message gives it, in the largest binary unit that holds it whole.
std::string sizeText(std::size_t bytes)
{
    constexpr std::size_t kKiB = 1024;
    if (bytes % (kKiB * kKiB) == 0)
        return std::to_string(bytes / (kKiB * kKiB)) + " МіБ";
    if (bytes % kKiB == 0)
        return std::to_string(bytes / kKiB) + " КіБ";
    return std::to_string(bytes) + " Б";
}

} // namespace

int CsvReader::get()
{
    const int c = m_in.sbumpc();
    if (c == '\n')
        ++m_line;
    if (c != kEnd && ++m_recordBytes > m_limits.maxRecordBytes && m_limits.maxRecordBytes != 0)
        m_tooLong = true;
    return c;
}

void CsvReader::append(std::string &field, int c)
{
    if (!m_tooLong)
        field += static_cast<char>(c);
}

void CsvReader::endField(CsvRecord &record, std::string &field)
{
    if (m_limits.maxFields != 0 && record.fields.size() >= m_limits.maxFields)
        m_tooManyFields = true;
    if (!m_tooLong && !m_tooManyFields)
        record.fields.push_back(std::move(field));
    field.clear();
}

int CsvReader::peek()
{
    return m_in.sgetc();
}

std::optional<CsvRecord> CsvReader::next()
{
    for (;;) {
        if (peek() == kEnd)
            return std::nullopt;
        CsvRecord record;
        record.line = m_line;
        m_recordBytes = 0;
        m_tooLong = false;
        m_tooManyFields = false;
        std::string field;
        bool quotedRecord = false;
        bool atEnd = false;
        while (!atEnd) {
            int c = get();
            if (c == '"' && field.empty()) {
                // A quoted field, up to the lone closing quote.
                quotedRecord = true;
                bool closed = false;
                while ((c = get()) != kEnd) {
                    if (c == '"') {
                        if (peek() != '"') {
                            closed = true;
                            break;
                        }
                        get();
                    }
                    append(field, c);
                }
                if (!closed && record.problem.empty())
                    record.problem = "лапки не закрито";
                c = get();
                if (c != ',' && c != '\n' && c != kEnd && !(c == '\r' && peek() == '\n')) {
                    if (record.problem.empty())
                        record.problem = "текст після лапок, що закривають поле";
                    // Keep the rest of the field as it stands, up to the next separator.
                    while (c != ',' && c != '\n' && c != kEnd && !(c == '\r' && peek() == '\n')) {
                        append(field, c);
                        c = get();
                    }
                }
            } else {
                while (c != ',' && c != '\n' && c != kEnd && !(c == '\r' && peek() == '\n')) {
                    append(field, c);
                    c = get();
                }
            }
            if (c == '\r')
                get(); // the LF of CR LF
            endField(record, field);
            atEnd = c != ',';
        }
        // A record over a limit: its own problem comes first, whatever else is wrong with it.
        if (m_tooLong)
            record.problem = "рядок довший за " + sizeText(m_limits.maxRecordBytes);
        else if (m_tooManyFields)
            record.problem = "полів у рядку понад " + std::to_string(m_limits.maxFields);
        if (record.fields.size() == 1 && record.fields[0].empty() && !quotedRecord)
            continue; // an empty line
        return record;
    }
}

} // namespace text
