// Entry point; the window comes with the application shell.
#include <cstdio>

int main() {
    std::puts("Quirewell 3.0.0: the main window is not built yet.");
    return 0;
}
