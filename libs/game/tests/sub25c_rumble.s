# Stand-in of the fighter's rumble (id 63).
        .include "sub25c_standin.inc"
        .text
        standin 63, 3
