// The tree of a parsed document built again from its tokens alone, with no reading.
#ifndef TREE_ALONE_H
#define TREE_ALONE_H

class COXParser;

// Best of nRuns, in seconds, of building a tree like the one parsed holds.
double TreeAloneSeconds(COXParser& parsed, int nRuns);

#endif
