// The start-up floor of the converter benchmark: a program that does nothing,
// linked as the converters are, so that its time is what loading, starting
// and ending a process costs.
int main()
{
    return 0;
}
