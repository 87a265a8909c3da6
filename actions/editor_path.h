// The editor hand-off's names: the temporary file the editor is started on, and whether the editor path names a program.
#ifndef PICTROVE_EDITOR_PATH_H
#define PICTROVE_EDITOR_PATH_H

#include <cstddef>

#include <cstdint>

// The temporary file's name for a SaveFormat: "Pictrove.png", or "Pictrove.BMP" for bitmaps (and
// for a value that is neither).
const char* EditorTempName(int32_t format);

// Composes the temporary file's full path, the folder and name, into out (size bytes). Returns
// false when there is no folder (the platform could not name one) or the path would not fit; out
// is then empty.
bool ComposeEditorTempPath(const char* tempFolder, const char* name, char* out, size_t size);

// What the file system holds under a name.
enum EditorPathKind { EditorPathMissing, EditorPathFolder, EditorPathFile };

// The editor path without one pair of enclosing quotation marks (the form the file system and
// the start know it by) into out (size bytes). False, with out empty, when it does not fit.
bool UnquoteEditorPath(const char* program, char* out, size_t size);

// Whether the unquoted editor path may be started: never a folder (starting one opens a file
// manager); an existing file only with a program's extension (.exe, .com, .bat, .cmd), so no
// document is opened in its place; a name not found as written only without an extension or
// with one of those, which the system then looks for as a program. kind is what the file system
// holds under the path.
bool IsEditorProgram(const char* program, EditorPathKind kind);

#endif
