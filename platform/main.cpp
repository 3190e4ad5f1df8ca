// Entry of the freecell program (being built).
int main() { return 0; }
