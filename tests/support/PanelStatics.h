#pragma once
// The panel base keeps modules, skins and backgrounds class-wide for the
// whole run; a test's harness frees the images and modules it made, so each
// test starts and ends with them forgotten.
void ResetPanelStatics();
