#pragma once
// The printer object of the queued printer keeps its place in the order of
// the program's objects; it holds nothing until queued printing is built.

class Printer {};
