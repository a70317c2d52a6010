#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace text {

// One record of a CSV file.
struct CsvRecord {
    std::vector<std::string> fields;
    std::size_t line = 0; // the line the record starts on, from 1
    std::string problem;  // why the record is malformed (an unclosed quote, text after a closing quote), or empty
};

// Bounds on one record, so that no input can make a record take more memory than they allow;
// zero is no bound.
struct CsvLimits {
    std::size_t maxRecordBytes = 0; // bytes of the record as read, line breaks included
    std::size_t maxFields = 0;
};

// Reads comma-separated records: a field in double quotes may hold commas, line breaks and
// doubled quotes (""); records end with LF or CR LF. Empty lines are skipped. A malformed
// record is returned with its problem named, and reading goes on after it. The input is read as
// a stream: a record over a limit is read to its end but not kept (its fields are cut short) and
// comes back with that problem named.
class CsvReader {
public:
    explicit CsvReader(std::istream &in, CsvLimits limits = {}) : m_in(*in.rdbuf()), m_limits(limits) {}

    std::optional<CsvRecord> next();

private:
    int get();
    int peek();
    void append(std::string &field, int c);
    void endField(CsvRecord &record, std::string &field);

    std::streambuf &m_in;
    CsvLimits m_limits;
    std::size_t m_line = 1;
    std::size_t m_recordBytes = 0;
    bool m_tooLong = false;
    bool m_tooManyFields = false;
};

} // namespace text
