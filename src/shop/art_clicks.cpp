// art_clicks.cpp: the 21 shop buttons, each buying its own artifact.
#include "shop/shop.h"

namespace dolmir {

// Ties each shop button to its artifact by a fixed number and leaves the purchase to BuyArt. The
// handlers test nothing themselves, so any condition on buying has to be met there. The numbers
// match kArtTable, where Ctl::Art1 stands in the row numbered 1 and Ctl::Art21 in the row numbered
// 21.
void Art1Click(Game& g) {
    BuyArt(g, 1);
}
void Art2Click(Game& g) {
    BuyArt(g, 2);
}
void Art3Click(Game& g) {
    BuyArt(g, 3);
}
void Art4Click(Game& g) {
    BuyArt(g, 4);
}
void Art5Click(Game& g) {
    BuyArt(g, 5);
}
void Art6Click(Game& g) {
    BuyArt(g, 6);
}
void Art7Click(Game& g) {
    BuyArt(g, 7);
}
void Art8Click(Game& g) {
    BuyArt(g, 8);
}
void Art9Click(Game& g) {
    BuyArt(g, 9);
}
void Art10Click(Game& g) {
    BuyArt(g, 10);
}
void Art11Click(Game& g) {
    BuyArt(g, 11);
}
void Art12Click(Game& g) {
    BuyArt(g, 12);
}
void Art13Click(Game& g) {
    BuyArt(g, 13);
}
void Art14Click(Game& g) {
    BuyArt(g, 14);
}
void Art15Click(Game& g) {
    BuyArt(g, 15);
}
void Art16Click(Game& g) {
    BuyArt(g, 16);
}
void Art17Click(Game& g) {
    BuyArt(g, 17);
}
void Art18Click(Game& g) {
    BuyArt(g, 18);
}
void Art19Click(Game& g) {
    BuyArt(g, 19);
}
void Art20Click(Game& g) {
    BuyArt(g, 20);
}
void Art21Click(Game& g) {
    BuyArt(g, 21);
}

}  // namespace dolmir
