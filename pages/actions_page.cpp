// actions_page.cpp: being written.
