// TEMPORARY: replaced by the program's main window.
int main() { return 0; }
