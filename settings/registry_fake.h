// An in-memory registry hive for the host tests, recording every call the store makes.
#ifndef PICTROVE_REGISTRY_FAKE_H
#define PICTROVE_REGISTRY_FAKE_H

#include "settings/registry.h"

#include <cstdint>
#include <string>
#include <vector>

enum FakeRegistryOp { FakeOpen, FakeOpenForReading, FakeQuery, FakeSet, FakeDelete, FakeClose };

// One call as the store made it: the key's path, and for values the name; type and length
// are those passed to a set, the size offered for a query, 0 otherwise.
struct FakeRegistryCall {
    FakeRegistryOp op;
    std::string key;
    std::string name;
    uint32_t type;
    uint32_t length;
};

extern const RegistryApi FakeRegistry;

// An empty hive, no calls recorded, no handles open, opening succeeds.
void FakeRegistryReset();
// From now on every open fails (returns 0), or succeeds again.
void FakeRegistryFailOpens(bool fail);
// From now on keys can be opened for reading only, as under a read-only access list: a full
// open fails, an open for reading succeeds when the key exists. Or both work again.
void FakeRegistryReadOnly(bool readOnly);

// Put a value into the hive behind the store's back (creating its key), or read one out.
void FakeRegistryStore(const char* key, const char* name, uint32_t type, const void* data,
                       uint32_t length);
bool FakeRegistryFetch(const char* key, const char* name, uint32_t* type,
                       std::vector<unsigned char>* data);
bool FakeRegistryKeyExists(const char* key);

const std::vector<FakeRegistryCall>& FakeRegistryCalls();
// Handles opened and not yet closed.
int FakeRegistryOpenHandles();

#endif
