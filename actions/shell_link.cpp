// The record through which the shell is handed down, with stand-ins until the shell fills it.
#include "actions/shell_link.h"

namespace {

HWND NoWindow() { return NULL; }
void NoShow(bool) {}
void NoNotice(const char*, const char*) {}
bool NoHotKey() { return false; }
void NoHelp() {}
void NoCaption(const char*) {}

}  // namespace

ShellLinkRecord ShellLink = {NULL, 0, NoWindow, NoShow, NoNotice, NoHotKey, NoHotKey, NoHelp, NoCaption};
