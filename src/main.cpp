#include "lib/run.hpp"

int main() { brisalen::run(); }
