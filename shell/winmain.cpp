// winmain.cpp: being written.
