// The master maintenance screens live here.
