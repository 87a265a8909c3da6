// warning.cpp: being written.
