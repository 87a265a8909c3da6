// about_page.cpp: being written.
