/*
 * Entry point: all of the program's work is handed to brisalen::run.
 */
#include "app/run.hpp"

int main() { brisalen::run(); }
