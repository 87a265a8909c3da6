// Loading and saving the settings record, the instance value and the automatic-start entry.
#ifndef PICTROVE_SETTINGS_STORE_H
#define PICTROVE_SETTINGS_STORE_H

#include "settings/registry.h"

#include <cstdint>

// Keys under HKEY_CURRENT_USER, and the value name used in both for this program.
extern const char SettingsKeyPath[];
extern const char RunKeyPath[];
extern const char ProgramValueName[];

// The work of LoadSettings, SaveSettings and WriteInstanceValue against a given backend.
void LoadSettingsFrom(const RegistryApi& registry);
void SaveSettingsTo(const RegistryApi& registry);
void WriteInstanceValueTo(const RegistryApi& registry, uint32_t window);

#endif
