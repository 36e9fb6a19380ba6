# Stand-in of the random integer draw.
        .include "sub25b_standin.inc"
        .text
        standin 2, 1
