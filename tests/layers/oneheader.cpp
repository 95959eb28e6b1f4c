// One header, named by the build, included alone: the layer tests compile it with a layer's own
// include folders, to see which headers that layer can reach.
#include ONDILETA_HEADER
