// The temporary file the editor is started on: the temporary folder plus "Pictrove.BMP".
#ifndef PICTROVE_EDITOR_PATH_H
#define PICTROVE_EDITOR_PATH_H

#include <cstddef>

// Composes the temporary file's full path into out (size bytes). Returns false when there is
// no folder (the platform could not name one) or the path would not fit; out is then empty.
bool ComposeEditorTempPath(const char* tempFolder, char* out, size_t size);

#endif
