# Stand-in of the fighter-model bit and byte setting (id 47).
        .include "sub25c_standin.inc"
        .text
        standin 47, 3
