/*
 * Gives the shared menu language its storage and starting value.
 */
#include "TPanelBase.h"

int TPanelBase::MenuLanguage = -1;
