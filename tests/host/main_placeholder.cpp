// Keeps the test binary linkable while no test file is listed yet.
