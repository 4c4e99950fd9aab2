/*
 * Defines TForm1's button and shape click handlers and pickColor with empty bodies, so each call
 * returns at once and changes nothing, whatever colour role it gets.
 */
#include "tform1.h"

// Placeholders until the commands land.
void TForm1::BitBtn20Click() {}
void TForm1::FaceSClick() {}
void TForm1::ArrowSClick() {}
void TForm1::ScrollbarSClick() {}
void TForm1::DLightSClick() {}
void TForm1::HighlightSClick() {}
void TForm1::DarkshadowSClick() {}
void TForm1::ShadowSClick() {}
void TForm1::Shape2Click() {}
void TForm1::BitBtn4Click() {}
void TForm1::BitBtn2Click() {}
void TForm1::BitBtn1Click() {}
void TForm1::BitBtn3Click() {}
void TForm1::BitBtn5Click() {}
void TForm1::pickColor(TColorRole) {}
