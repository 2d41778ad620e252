#pragma once

// The UI library's free functions, all in one include: sprites, labels, frame animations,
// placement and visibility, sounds, the flash and particles, strings, system queries and the
// asset decode routine.
#include "guilib/Classes/gui/brxAnimationFunctions.h"
#include "guilib/Classes/gui/brxDataDecode.h"
#include "guilib/Classes/gui/brxEffectFunctions.h"
#include "guilib/Classes/gui/brxLabelFunctions.h"
#include "guilib/Classes/gui/brxNodeFunctions.h"
#include "guilib/Classes/gui/brxSaveFunctions.h"
#include "guilib/Classes/gui/brxSoundFunctions.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxStringFunctions.h"
#include "guilib/Classes/gui/brxSystemFunctions.h"
#include "guilib/Classes/gui/brxUiGlobalData.h"
