/*
 * $FILE$: the interface of the $NAME$ library.
 *
 * Created $DATE$. Copyright (c) $YEAR$.
 */
#ifndef $APP_DEF$
#define $APP_DEF$

#ifdef __cplusplus
extern "C" {
#endif

//! The library's name and version as one line of text.
const char* library_greeting(void);

//! The sum of `a` and `b`; something for programs to call.
int library_add(int a, int b);

#ifdef __cplusplus
}
#endif

#endif // $APP_DEF$
