// print_page.cpp: being written.
