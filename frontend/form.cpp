// Placeholder until this wing is built: links, does nothing.
#include "frontend/form.h"

void BuildForm(Game&) {}
void FormCreate(Game&) {}
void FormClose(Game&) {}
void FormDestroy(Game&) {}
