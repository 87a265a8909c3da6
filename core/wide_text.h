// Converting between the program's texts (the process code page: UTF-8 where the system allows it) and UTF-16, for the wide calls.
#ifndef PICTROVE_WIDE_TEXT_H
#define PICTROVE_WIDE_TEXT_H

// The text as UTF-16 in out (outUnits units, the zero included). False, with out empty, when it
// does not fit or the text is not of the code page.
bool ToWideText(const char* text, wchar_t* out, int outUnits);
// A UTF-16 text in the process code page, into outSize bytes. False, with out empty, when it
// does not fit.
bool FromWideText(const wchar_t* text, char* out, int outSize);

#endif
