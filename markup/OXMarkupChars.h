// Character classes shared by the markup sources.
#ifndef OXMARKUPCHARS_H
#define OXMARKUPCHARS_H

inline bool OXIsSpace(char ch)
{
    unsigned char c = static_cast<unsigned char>(ch);
    return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

inline char OXLowerAscii(char ch)
{
    return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch + ('a' - 'A')) : ch;
}

inline bool OXEqualNoCase(const char* a, const char* b)
{
    while (*a && OXLowerAscii(*a) == OXLowerAscii(*b)) {
        ++a;
        ++b;
    }
    return *a == 0 && *b == 0;
}

// Dotted names (configuration sections) and names in any language written in UTF-8 or the ANSI
// code page are everyday markup: '.' and every byte from 0x80 up belong to names.
inline bool OXIsNameChar(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '-' || ch == ':' || ch == '_' || ch == '.' ||
           static_cast<unsigned char>(ch) >= 0x80;
}

#endif
