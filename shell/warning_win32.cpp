// warning_win32.cpp: being written.
