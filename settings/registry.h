// The few registry operations the settings store needs, handed to it as a table of procedures.
#ifndef PICTROVE_REGISTRY_H
#define PICTROVE_REGISTRY_H

#include <cstdint>

// An open key; 0 when none could be opened.
typedef uintptr_t RegistryKey;

// Value types and results, numbered as the Win32 registry numbers them.
enum { RegistryTypeSz = 1, RegistryTypeBinary = 3, RegistryTypeDword = 4 };
enum { RegistryOk = 0, RegistryNotFound = 2, RegistryMoreData = 234 };

// The store is given the backend rather than linking to one, so the portable store needs
// nothing from the Win32 layer: Pictrove.exe hands it the real registry, the host tests a fake.
struct RegistryApi {
    // Open, or create when absent, a key under HKEY_CURRENT_USER with the class string
    // "Pictrove" and full access. Returns 0 when that fails.
    RegistryKey (*openKey)(const char* path);
    // Open an existing key for reading only (nothing is created). Returns 0 when that fails.
    RegistryKey (*openKeyForReading)(const char* path);
    // Read a value into data. *size offers the buffer's size and comes back as the size actually
    // stored; when that is larger the result is RegistryMoreData and the buffer's contents are
    // undefined. The value's type comes back in *type unless type is null.
    int32_t (*queryValue)(RegistryKey key, const char* name, void* data, uint32_t* size, uint32_t* type);
    int32_t (*setValue)(RegistryKey key, const char* name, uint32_t type, const void* data,
                        uint32_t size);
    // Absence of the value is no error for the store.
    int32_t (*deleteValue)(RegistryKey key, const char* name);
    void (*closeKey)(RegistryKey key);
};

#endif
