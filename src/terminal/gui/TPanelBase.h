#pragma once
// What the game flow needs of the panel bases: the operator menu's language.
struct TPanelBase {
    // Language id of the operator menu; -1 follows the catalogue's current one.
    static int MenuLanguage;
};
