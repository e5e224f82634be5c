#pragma once

class MainWindow;

// Binds every routine of the program to the control event that runs it.
void BindHandlers(MainWindow &window);
