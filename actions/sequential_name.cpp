// Next name of the numbered series: splitting EdtTmpPath, reading the numbers in use, composing.
#include "actions/sequential_name.h"

#include "settings/settings.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// Both extensions of a series have four characters.
const char* const SeriesExtensions[] = {".BMP", ".PNG"};
const size_t ExtensionLength = 4;

bool SameLetters(const char* a, const char* b, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Digits read into a value that stops growing at the limit instead of overflowing.
long long ReadDigits(const char* text, size_t count)
{
    long long value = 0;
    for (size_t i = 0; i < count && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        int digit = text[i] - '0';
        if (value > (SequentialNumberLimit - digit) / 10)
            return SequentialNumberLimit;
        value = value * 10 + digit;
    }
    return value;
}

// The "%d" reading of a short remainder: blanks, a sign, digits; no digits read as 0.
long long ReadShortNumber(const char* text, size_t count)
{
    size_t i = 0;
    while (i < count && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < count && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long long value = ReadDigits(text + i, count - i);
    return negative ? -value : value;
}

bool AllDigits(const char* text, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

struct HighestSearch {
    const char* base;
    long long highest;
};

void NoteEntry(const char* name, void* context)
{
    HighestSearch* search = static_cast<HighestSearch*>(context);
    long long number = SequentialEntryNumber(name, search->base);
    if (number > search->highest)
        search->highest = number;
}

bool EndsInSeriesExtension(const char* entry, size_t entryLength)
{
    for (const char* extension : SeriesExtensions)
        if (SameLetters(entry + entryLength - ExtensionLength, extension, ExtensionLength))
            return true;
    return false;
}

}  // namespace

const char* SequentialExtension(int32_t format)
{
    return format == SaveFormatPng ? ".png" : ".BMP";
}

bool DefaultSequentialPath(const char* pictures, char* out, size_t size)
{
    if (size == 0)
        return false;
    out[0] = '\0';
    size_t length = std::strlen(pictures);
    if (length == 0)
        return false;
    const char* separator = pictures[length - 1] == '\\' ? "" : "\\";
    int written = std::snprintf(out, size, "%s%sPictrove\\shot", pictures, separator);
    if (written < 0 || static_cast<size_t>(written) >= size) {
        out[0] = '\0';
        return false;
    }
    return true;
}

long long SequentialEntryNumber(const char* entry, const char* base)
{
    size_t entryLength = std::strlen(entry);
    size_t baseLength = std::strlen(base);
    if (entryLength < baseLength + ExtensionLength)
        return -1;
    if (!SameLetters(entry, base, baseLength))
        return -1;
    if (!EndsInSeriesExtension(entry, entryLength))
        return -1;
    const char* rest = entry + baseLength;
    size_t restLength = entryLength - baseLength - ExtensionLength;
    if (restLength <= 4)
        return ReadShortNumber(rest, restLength);
    // A longer remainder is a number of the series only when it is all digits: only such
    // names can ever be written by it.
    if (!AllDigits(rest, restLength))
        return -1;
    return ReadDigits(rest, restLength);
}

bool SplitSequentialPath(const char* tmpPath, const char* appPath, char* folder, char* base, size_t size)
{
    char work[SequentialNameSize];
    std::snprintf(work, sizeof work, "%s", tmpPath);
    char* slash = std::strrchr(work, '\\');
    // Only a dot of the last component starts an extension: "D:\v1.2\shot" is folder D:\v1.2.
    char* dot = std::strrchr(slash ? slash : work, '.');
    if (dot)
        *dot = '\0';
    if (slash) {
        *slash = '\0';
        std::snprintf(folder, size, "%s", work);
        std::snprintf(base, size, "%s", slash + 1);
    } else {
        std::snprintf(folder, size, "%s", appPath);
        std::snprintf(base, size, "%s", work);
    }
    return base[0] != '\0';
}

SequentialNameResult ComposeSequentialName(const char* tmpPath, const char* appPath, const char* extension,
                                           DirectoryLister list, char* out)
{
    out[0] = '\0';
    char folder[SequentialNameSize];
    char base[SequentialNameSize];
    if (!SplitSequentialPath(tmpPath, appPath, folder, base, sizeof folder))
        return SequentialNameNoBase;
    // Even the shortest name would not fit: refuse before touching the folder.
    if (std::strlen(folder) + 1 + std::strlen(base) + 4 + std::strlen(extension) >= SequentialNameSize)
        return SequentialNameTooLong;

    HighestSearch search = {base, 0};
    list(folder, base, NoteEntry, &search);
    if (search.highest >= SequentialNumberLimit)
        return SequentialNameExhausted;

    char name[SequentialNameSize + 32];
    int length = std::snprintf(name, sizeof name, "%s\\%s%04lld%s", folder, base, search.highest + 1, extension);
    // A cut name could be another file's name: refuse instead of truncating.
    if (length < 0 || static_cast<size_t>(length) >= SequentialNameSize)
        return SequentialNameTooLong;
    std::memcpy(out, name, static_cast<size_t>(length) + 1);
    return SequentialNameOk;
}

const char* SequentialNameMessage(SequentialNameResult result)
{
    switch (result) {
    case SequentialNameOk:
        return "";
    case SequentialNameNoBase:
        return "No filename for sequential save specified!\nPlease check the save options.";
    case SequentialNameTooLong:
        return "Filename for sequential save is too long!\nPlease check the save options.";
    case SequentialNameExhausted:
        return "No free number left for sequential save!\nPlease check the save options.";
    }
    return "";
}
