// Loading and saving the settings record, the instance value and the automatic-start entry.
#ifndef PICTROVE_SETTINGS_STORE_H
#define PICTROVE_SETTINGS_STORE_H

#include "settings/registry.h"

#include <cstdint>

// Keys under HKEY_CURRENT_USER, and the value name used in both for this program.
extern const char SettingsKeyPath[];
extern const char RunKeyPath[];
extern const char ProgramValueName[];

// At exit the instance value becomes 0; while running it keeps InstanceWindow.
enum SaveMoment { SaveAtExit, SaveWhileRunning };

// The work of LoadSettings, SaveSettings, SaveRunningSettings and WriteInstanceValue against a
// given backend.
void LoadSettingsFrom(const RegistryApi& registry);
void SaveSettingsTo(const RegistryApi& registry, SaveMoment moment);
void WriteInstanceValueTo(const RegistryApi& registry, uint32_t window);
uint32_t ReadInstanceValueFrom(const RegistryApi& registry);

#endif
