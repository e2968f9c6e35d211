// The trivial program that the Windows launcher benchmark starts: a program without a console
// that ends at once.
int main() { return 0; }
