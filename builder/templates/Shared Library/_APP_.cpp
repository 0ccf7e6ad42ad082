/*
 * $FILE$: the $NAME$ library.
 *
 * Created $DATE$. Copyright (c) $YEAR$.
 */
#include "$NAME$.h"

const char*
library_greeting(void)
{
	return "$NAME$ 1.0";
}

int
library_add(int a, int b)
{
	return a + b;
}
