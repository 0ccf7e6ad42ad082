/*
 * $FILE$: the main file of $NAME$.
 *
 * Created $DATE$. Copyright (c) $YEAR$.
 */
#include <cstdio>

int
main(int argc, char** argv)
{
	printf("Hello from $NAME$!\n");
	for (int i = 1; i < argc; i++)
		printf("argument %d: %s\n", i, argv[i]);
	return 0;
}
