// Exits with 0 when the two lengths add up to more than zero.
int firstLength(const char *code);
int secondLength(int cells);

int main() { return firstLength("A1") + secondLength(3) > 0 ? 0 : 1; }
