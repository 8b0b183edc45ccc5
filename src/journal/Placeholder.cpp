// The journal entry screens and lists live here.
