# Sources of core/readers, listed by hand so that a stray file never slips into a library.
set(SOURCES_CORE_READERS
)
