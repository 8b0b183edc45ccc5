// Linked with the whole of one library that must run without widgets: every object of the archive
// goes in, so a call into Qt Widgets anywhere in it leaves a symbol the link cannot find.
int main() {
    return 0;
}
