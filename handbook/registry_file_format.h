#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Registry files in the format of the registry editor's exports:
//
//   Windows Registry Editor Version 5.00        (or REGEDIT4)
//
//   [HKEY_USERS\.DEFAULT\SOFTWARE\QRT_V1.03\Zuvazozi]
//   "shlyah"="/home/user/handbook/"
//
// Texts are quoted, with \\ for a backslash and \" for a quote. Other values (dword:, hex:,
// hex(n):, wrapped over lines ending in a backslash) are kept but are not texts. A line that fits
// none of these forms is ignored, and so is a file whose first line is not one of the two headers.
// Files come as UTF-8 (with or without a byte-order mark), UTF-16LE with its byte-order mark (as
// the editor writes "Version 5.00"), or, for REGEDIT4 files that are not UTF-8, Windows-1251.

enum class RegistryFileEncoding { Utf8, Utf8WithBom, Utf16Le, Windows1251 };

struct RegistryFileText {
    std::string text; // UTF-8
    RegistryFileEncoding encoding = RegistryFileEncoding::Utf8;
};

// Decodes the bytes of a registry file.
RegistryFileText decodeRegistryFile(std::string_view bytes);
// Encodes a text for writing back in `encoding` (with its byte-order mark).
std::string encodeRegistryFile(std::string_view text, RegistryFileEncoding encoding);

// One value of a key: a text, or something else (which the handbook connection treats as absent).
struct RegistryFileValue {
    bool isText = false;
    std::string text;
};

// The keys of a registry file, each with its values. Key paths are full paths starting with the
// root's name; keys and value names compare without regard to the case of ASCII letters.
class RegistryFileContent {
public:
    static RegistryFileContent parse(std::string_view text);

    // Whether the key is named by a section, or is the parent of a key that is.
    bool hasKey(std::string_view keyPath) const;
    // The value `name` of the key; nullopt when the key or the value is missing.
    std::optional<RegistryFileValue> value(std::string_view keyPath, std::string_view name) const;

private:
    using Values = std::map<std::string, RegistryFileValue>; // by lower-case name
    std::map<std::string, Values> m_keys;                    // by lower-case full path
};

// Sets the text value `name` of the key in a registry file's text, keeping every other line as it
// is: replaces the value where the key has it, adds it to the key's section otherwise, and adds
// the section at the end when there is none. An empty or headerless text becomes a new
// "Windows Registry Editor Version 5.00" file.
std::string setRegistryText(std::string_view text, std::string_view keyPath, std::string_view name,
                            std::string_view value);

// The same on the bytes of a registry file, in its encoding: every line that the edit leaves is
// kept byte for byte (bytes that do not decode included), the new lines are written in the
// file's encoding with its line break. Throws std::runtime_error when that encoding cannot hold
// the new text.
std::string setRegistryTextInFile(std::string_view bytes, std::string_view keyPath, std::string_view name,
                                  std::string_view value);

// A quoted text in the file's format: "C:\\Program Files\\" for C:\Program Files\.
std::string quoteRegistryText(std::string_view text);
