#include "viewer/window/viewer.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int show) {
    return RunViewer(instance, previous, commandLine, show);
}
