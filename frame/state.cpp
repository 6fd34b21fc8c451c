/*
 * Defines the shared selection and colours; the start values follow the structs' field order.
 */
#include "frame/state.h"


Auswahl auswahl = {1, 0, 0, 0, 0};
Farben farben = {15, 1, 0, 7, 3, 5};


