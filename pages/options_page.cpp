// options_page.cpp: being written.
