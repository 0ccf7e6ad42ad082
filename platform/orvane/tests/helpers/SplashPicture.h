/*
 * The "splashscreen" picture the about box's tests give a program: one
 * colour all over, so that a test knows it when the box shows it.
 */
#ifndef _SPLASH_PICTURE_H
#define _SPLASH_PICTURE_H

#include <interface/GraphicsDefs.h>
#include <support/Rect.h>

const rgb_color kSplashColor = { 200, 40, 120, 255 };
const BRect kSplashBounds(0, 0, 47, 31);
const char* const kSplashSignature = "application/x-vnd.Orvane-SplashHost";

#endif // _SPLASH_PICTURE_H
