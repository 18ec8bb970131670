// The empty program that every object of one layer is linked into, to show that the layers
// below it define everything the layer calls.
int main() { return 0; }
