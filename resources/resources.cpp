// The resource tree is linked through this library; the function keeps the archive non-empty.
int gtResourcesLinked()
{
    return 1;
}
