// A program that carries a "splashscreen" picture among its resources, as
// the suite's programs do; the build gives it the picture (SplashMaker).

int
main()
{
	return 0;
}
