# Stand-in of the fighter-model setting with two floats (id 46).
        .include "sub25c_standin.inc"
        .text
        logged  46, 2, 2
