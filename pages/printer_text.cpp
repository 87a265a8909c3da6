// List texts of printers and the default-printer match of the discovery.
#include "pages/printer_text.h"

#include <cstdio>
#include <cstring>

#include "actions/printers.h"
#include "settings/text_size.h"

void PrinterDisplayText(int level, const char* name, const char* serverOrPort, char* out, size_t size)
{
    if (size == 0)
        return;
    if (name == nullptr)
        name = "";
    bool withDetail = level != 4 || (serverOrPort != nullptr && serverOrPort[0] != 0);
    if (withDetail)
        std::snprintf(out, size, "%s on %s", name, serverOrPort != nullptr ? serverOrPort : "");
    else
        std::snprintf(out, size, "%s", name);
}

namespace {

char FoldCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

bool NamesDefaultPrinter(const char* defaultEntry, const char* name)
{
    if (defaultEntry == nullptr || name == nullptr)
        return false;
    for (size_t i = 0; name[i] != 0; ++i) {
        // The entry ending first (its terminator never equals a name character) is no match.
        if (FoldCase(defaultEntry[i]) != FoldCase(name[i]))
            return false;
    }
    return true;
}

void CopyPrinterName(char* entry, const char* name)
{
    CopyTextCut(entry, PrinterNameSize, name);
}
