// editsave_page.cpp: being written.
