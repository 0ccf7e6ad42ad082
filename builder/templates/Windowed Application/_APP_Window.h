/*
 * $FILE$: the main window of $NAME$.
 *
 * Created $DATE$. Copyright (c) $YEAR$.
 */
#ifndef $APP_DEF$
#define $APP_DEF$

#include <interface/Window.h>

class MainWindow : public BWindow {
public:
							MainWindow();

	bool					QuitRequested() override;
};

#endif // $APP_DEF$
