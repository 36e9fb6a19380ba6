# Literals of the camera's guest code written for the tests, where one base
# register reaches them and the tuning table (0x803BFF00).
        .data
        .float  99999.0
        .float  1000.0
        .float  1.0
        .long   0x38D1B717
